#pragma once
// CPF and CNPJ checkers: setting the number tells whether its check digits
// are right. Punctuation ('.', '-', '/') is ignored.
#include <string>
#include <string_view>

#include "vcl/Classes.h"

namespace misc {

bool CPFValido(std::string_view numero);
bool CNPJValido(std::string_view numero);

class TCheckDocument : public vcl::TComponent {
    VCL_CLASS(TCheckDocument, vcl::TComponent)
public:
    using vcl::TComponent::TComponent;
    const std::string& Numero() const { return numero_; }
    void SetNumero(std::string numero);
    bool Valid() const { return valid_; }

protected:
    virtual bool Check(std::string_view numero) const = 0;

private:
    std::string numero_;
    bool valid_ = false;
};

class TCheckCPF : public TCheckDocument {
    VCL_CLASS(TCheckCPF, TCheckDocument)
public:
    using TCheckDocument::TCheckDocument;

protected:
    bool Check(std::string_view numero) const override { return CPFValido(numero); }
};

class TCheckCGC : public TCheckDocument {
    VCL_CLASS(TCheckCGC, TCheckDocument)
public:
    using TCheckDocument::TCheckDocument;

protected:
    bool Check(std::string_view numero) const override { return CNPJValido(numero); }
};

}  // namespace misc
