// The Mirvak sanitary certificate: the Nemtra certificate's steps on its own
// form, the temperature, the mark and the town in its totals block.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_Mirvak {

namespace {

using namespace LayoutCompacto;
using BlocoTotais::Data;
using BlocoTotais::P;
using BlocoTotais::T;

const P kTotais[] = {
    {24, 22, T::Notas},          {24, 52, T::Serie},         {24, 110, T::Temperatura},
    {26, 90, T::Remetente},      {27, 35, T::Marca},         {27, 90, T::Consignatario},
    {28, 90, T::Embarcador},     {29, 50, T::Placa},         {29, 90, T::Destino},
    {30, 35, T::HoraLacre},      {30, 90, T::NumeroLacre},   Data(34, 55, T::CidadeVirgula),
    Data(34, 88, T::Dia),        Data(34, 102, T::Mes),      Data(34, 129, T::Ano),
};

void Totais(TF& f, TEstadoLayout& e) { BlocoTotais::Executa(f, e, BlocoTotais::DoLayout(kTotais)); }

TRotina Rotina() {
    TRotina r = U_Impressao_Certificado_Avulso_Nemtra::Rotina();
    r.Paginas[0] = {14, 10, 0, 6, 70, 83, 102, Totais};
    r.ColunaSeparador = r.ColunaObservacao = 6;
    r.Remetente = nullptr;
    return r;
}

}  // namespace

void ImpressaoCertificadoAvulsoMirvak(TF_Certificado** f) {
    static const TRotina rotina = Rotina();
    Imprime(**f, rotina);
}

}  // namespace U_Impressao_Certificado_Avulso_Mirvak
