#pragma once
// The freight bill's edit screen, which the freight-bill browse opens; the
// library that owns it registers its opener.

namespace db {
class TQuery;
}
namespace rtl {
class TComponent;
}
namespace vcl {
class TForm;
}

// The freight bill's edit screen, over the browse's query.
class IFretesCTRCDetalhe {
public:
    virtual vcl::TForm* Form() = 0;
    virtual void NovoRegistro(db::TQuery* MTable) = 0;
    virtual void AlteraRegistro(db::TQuery* MTable) = 0;

protected:
    ~IFretesCTRCDetalhe() = default;
};

namespace Aberturas {

// TF_Fretes_CTRC_Detalhe owned by AOwner, created into its global
// F_Fretes_CTRC_Detalhe.
struct TF_Fretes_CTRC_Detalhe {
    static constexpr const char* Nome = "TF_Fretes_CTRC_Detalhe";
    using Fabrica = IFretesCTRCDetalhe*(rtl::TComponent* AOwner);
};

}  // namespace Aberturas
