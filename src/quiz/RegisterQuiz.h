#pragma once

// Registers the test screen's components with their start order.
void RegisterQuizComponents();
