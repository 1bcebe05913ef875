#pragma once
// Registers the hotel and restaurant operations' component and asset classes.
void RegisterOperationsTypes();
