#pragma once
// Registers resource objects, their pools and the wallet's object source.
void RegisterResourceObjectTypes();
