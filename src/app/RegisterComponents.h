#pragma once

// Makes every component class known to the layouts by its class name, with its start order.
void RegisterComponents();
