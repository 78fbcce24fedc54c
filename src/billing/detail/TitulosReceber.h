#pragma once
// The billing screens' way to the receivable-title screens of finance.

namespace billing_detail {

// Sets the title hooks of the outbound-invoice detail, the payable-approval
// detail and the return-of-goods wizard, and tells the title detail when the
// wizard drives it. Runs at load.
void LigaTitulosReceber();

}  // namespace billing_detail
