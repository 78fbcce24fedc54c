// The Nemtra sanitary certificate: items, a closing line of "*" and up to
// three observation lines; its totals block with the page sums; the sender
// rule of a plant whose sender is its town.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_Nemtra {

namespace {

using namespace LayoutCompacto;
using BlocoTotais::Data;
using BlocoTotais::P;
using BlocoTotais::T;

// The plant's town and the firm's legal name (the installation's own).
constexpr TRemetente kRemetente{"VALE DO NEMTRA", "NEMTRA ALIMENTOS S.A."};

const P kTotais[] = {
    {24, 22, T::Notas},           {24, 52, T::Serie},         {24, 76, T::PesoPagina},
    {24, 97, T::QuantidadePagina}, {24, 116, T::Graus},        {26, 86, T::RemetenteLayout},
    {27, 86, T::Consignatario},    {28, 86, T::EmbarcadorLayout}, {29, 29, T::MeioPlaca},
    {29, 86, T::Destino},          {30, 30, T::HoraLacre},     {30, 86, T::NumeroLacre},
    {31, 61, T::Vias},             Data(34, 76, T::Dia),       Data(34, 86, T::Mes),
    Data(34, 126, T::Ano),
};

void Totais(TF& f, TEstadoLayout& e) { BlocoTotais::Executa(f, e, BlocoTotais::DoLayout(kTotais)); }

const TRotina kRotina{
    .Paginas = {{11, 12, 0, 9, 76, 97, 110, Totais}},
    .GravaTotais = false,
    .MarcadorItens = 124,
    .MarcadorAposItens = 124,
    .MarcadorFatia1 = 124,
    .MarcadorFatias = 124,
    .Separador = 73,
    .ColunaSeparador = 9,
    .ColunaObservacao = 9,
    .Remetente = &kRemetente,
};

}  // namespace

const TRotina& Rotina() { return kRotina; }

void ImpressaoCertificadoAvulsoNemtra(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_Nemtra
