#pragma once
// Registers every authored type of every module, so scene files can name them.
namespace app {
void RegisterTypes();
}
