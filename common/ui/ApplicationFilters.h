#pragma once
// Installs the program's application-wide filters, each once, in their order (see
// ApplicationFilters.cpp). The start and every screen ask for them; a program that links
// the screens has them as soon as its application object exists.
void InstallApplicationFilters();

// The guard behind a box (common/ui/Screen.cpp), once.
void InstallModalGuard();
