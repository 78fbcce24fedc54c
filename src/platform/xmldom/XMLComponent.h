#pragma once
// The XML document as a form component: the text its owner puts in its
// lines, and the document that text parses into while it is active. The
// lines stay as they were put, whatever is read of the document.
#include "rtl/Classes.h"
#include "rtl/StringList.h"
#include "xmldom/XMLIntf.h"

namespace xmldom {

class TXMLDocumentComponent : public rtl::TComponent {
    VCL_CLASS(TXMLDocumentComponent, rtl::TComponent)
public:
    explicit TXMLDocumentComponent(rtl::TComponent* AOwner = nullptr);

    rtl::TStringList XML;
    // Given to the document at each activation.
    TXMLDocOptions Options = DefaultDocOptions;
    TParseOptions ParseOptions = 0;

    bool Active() const { return document_ != nullptr; }
    // Activating parses the lines into a new document (a parse failure
    // leaves the component as it was); deactivating drops the document.
    void SetActive(bool value);
    // Null while inactive.
    const IXMLDocumentPtr& Document() const { return document_; }

private:
    IXMLDocumentPtr document_;
};

}  // namespace xmldom
