// Helpers of the document tests: those of the chart's state (a view that records its updates,
// records that log their deletion, and processes placed by date and row) and a fresh application
// state for each test.
#pragma once

#include "ScopedAppState.h"
#include "document/TembraDoc.h"
#include "document_state/StateTestSupport.h"
#include "platform/Document.h"
#include "platform/Sjis.h"
#include "platform/Time.h"
#include "support/Cp932Text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>
