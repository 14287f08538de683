#pragma once

// Registers the content components with the layout registry ("CNihongoList",
// "CNihongoRecordData"). The app calls it once before the first screen loads.
void RegisterContentComponents();
