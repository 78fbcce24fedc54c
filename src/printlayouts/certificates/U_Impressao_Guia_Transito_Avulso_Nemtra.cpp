// The Nemtra transit guide: the Corvane certificate's observation block on
// the guide's form, the items in product order, no continuation marker.
#include "db/Query.h"
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Guia_Transito_Avulso_Nemtra {

namespace {

using namespace LayoutCompacto;
using BlocoTotais::Data;
using BlocoTotais::Fixo;
using BlocoTotais::P;
using BlocoTotais::T;

const P kTotais[] = {
    {27, 18, T::Notas},              {27, 58, T::Serie},           {27, 122, T::Graus},
    {27, 76, T::PesoPagina},         {27, 96, T::QuantidadePagina9}, {29, 28, T::PontoEmbarque},
    {29, 84, T::RemetenteLayout},    Fixo(31, 28, "CARIMBO OFICIAL"), {31, 84, T::Consignatario},
    {32, 35, T::EstabelecimentoOuSif}, {32, 86, T::EmbarcadorLayout}, {34, 33, T::MeioTransporte},
    {34, 84, T::Destino},            {35, 35, T::HoraLacre},       {35, 84, T::LacreSif},
    {37, 74, T::Vias},               {39, 72, T::Cidade},          Data(39, 98, T::Dia),
    Data(39, 110, T::Mes),           Data(39, 128, T::Ano),
};

void Totais(TF& f, TEstadoLayout& e) { BlocoTotais::Executa(f, e, BlocoTotais::DoLayout(kTotais, "yyyy")); }

// The query's rows in product order; its invoice parameter stays set. The
// dialog's query keeps the order for the rest of its life.
void OrdenaPorProduto(db::TQuery& Query) {
    Query.Close();
    const std::string texto = Query.SQL().Text();
    Query.SQL().SetText("SELECT * FROM ( " + texto + " ) ORDER BY PRODUTO");
    Query.Open();
}

void Ordena(TF& f) { OrdenaPorProduto(*f.Q_Relatorio); }

TRotina Rotina() {
    TRotina r = U_Impressao_Certificado_Avulso_Nemtra::Rotina();
    r.Paginas[0] = {12, 15, 0, 5, 76, 96, 115, Totais};
    r.Estilo = TEstilo::BlocoObservacao;
    r.LarguraQuantidade = 9;
    r.MarcadorItens = 0;
    r.Separador = 126;
    r.FonteSeparador = F::Comp17;
    r.ColunaSeparador = r.ColunaObservacao = 5;
    r.Prepara = Ordena;
    return r;
}

}  // namespace

void ImpressaoGuiaTransitoAvulsoNemtra(TF_Certificado** f) {
    static const TRotina rotina = Rotina();
    Imprime(**f, rotina);
}

}  // namespace U_Impressao_Guia_Transito_Avulso_Nemtra
