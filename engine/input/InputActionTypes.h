#pragma once
// Registers the input-action asset type, so asset files may hold an
// input-action map as {"type": "InputActionAsset", "fields": {...}}.
namespace engine {
void RegisterInputActionTypes();
}
