#pragma once

namespace orchard {

// What an app request between two players carries; the enumerator's name
// travels as the request's data text.
enum class RequestType : int { SEND = 0, ASKFOR = 1 };

}  // namespace orchard
