#pragma once
// Registers the stack family closed over the plain crate and over resource
// objects, the crate pool, the shift source, the debug filler, and what
// resource piles and carried stacks add: holder, filler, save, labels, feedback.
void RegisterStackTypes();
