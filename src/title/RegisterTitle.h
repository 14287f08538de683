#pragma once

// The title screen's components, the back-key handler and the house-ad panel's.
void RegisterTitleComponents();
