#pragma once

// The picture-card screen's component classes, with the start order the screen needs: the event
// controller (fills the catalogue and the first card) before the load controller (which reads
// the video button's flag), and the objects the wallet and the advertising manager call on it.
void RegisterCardsComponents();
