#pragma once
// Registers the customer lines, their actors and the receptions.
void RegisterQueuesTypes();
