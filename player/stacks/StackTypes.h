#pragma once
// Registers the stack family closed over the plain crate, its pool, the
// shift source and the debug filler.
void RegisterStackTypes();
