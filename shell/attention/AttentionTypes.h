#pragma once
// Registers the attention camera, its pointers and the unlock focus.
void RegisterAttentionTypes();
