// The number of threads of the test process: what a test that starts and ends threads compares
// before and after.
#pragma once

int ProcessThreadCount();
