/*
 * Clears both remembered positions and marks neither as available.
 */
#include "app/config/FileSessionManager.h"

void TFileSessionManager::Reset()
{
    FPrevSubToVideoPosition = 0;
    FPrevVideoToSubPosition = 0;
    FPrevSubToVideoAvailable = false;
    FPrevVideoToSubAvailable = false;
}
