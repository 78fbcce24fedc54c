// The Nemtra Norte sanitary certificate: the Nemtra certificate with the
// distributing firm as sender, the row's shipper and no page sums.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_NemtraNorte {

namespace {

using namespace LayoutCompacto;
using BlocoTotais::Data;
using BlocoTotais::Fixo;
using BlocoTotais::P;
using BlocoTotais::T;

// The customer's distributing firm (the installation's own).
constexpr const char* kDistribuidora = "NEMTRA NORTE DISTRIBUIDORA LTDA";

const P kTotais[] = {
    {24, 22, T::Notas},         {24, 52, T::Serie},          {24, 116, T::Graus},
    Fixo(26, 86, kDistribuidora), {27, 86, T::Consignatario}, {28, 86, T::Embarcador},
    {29, 29, T::MeioPlaca},     {29, 86, T::Destino},        {30, 30, T::HoraLacre},
    {30, 86, T::NumeroLacre},   {31, 61, T::Vias},           Data(34, 76, T::Dia),
    Data(34, 86, T::Mes),       Data(34, 126, T::Ano),
};

void Totais(TF& f, TEstadoLayout& e) { BlocoTotais::Executa(f, e, BlocoTotais::DoLayout(kTotais)); }

TRotina Rotina() {
    TRotina r = U_Impressao_Certificado_Avulso_Nemtra::Rotina();
    r.Paginas[0].Totais = Totais;
    r.Remetente = nullptr;
    return r;
}

}  // namespace

void ImpressaoCertificadoAvulsoNemtraNorte(TF_Certificado** f) {
    static const TRotina rotina = Rotina();
    Imprime(**f, rotina);
}

}  // namespace U_Impressao_Certificado_Avulso_NemtraNorte
