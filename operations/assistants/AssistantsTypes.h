#pragma once
// Registers the assistants and their states' owners.
void RegisterAssistantsTypes();
