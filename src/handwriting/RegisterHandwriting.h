#pragma once

// The handwriting screen's component classes, with the start order the screen needs: the event
// controller (fills the catalogue) and the template keeper before the tracer.
void RegisterHandwritingComponents();
