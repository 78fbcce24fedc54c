// The automatic inbound taxes on the mapping screen: whether they apply to
// the document (from their start date on, by the entry date), the tax
// columns that follow the switch, the category's credit flags and the own
// CFOPs an item may take.
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/taxrules/U_RegraImpostoEntrada.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"


void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = U_RegraImpostoEntrada::ImpostoEntradaAutomaticoAtivo();
    if (vImpostoEntradaAutomatico) {
        vDataImpostoEntradaAutomatico = U_RegraImpostoEntrada::InicioImpostoEntradaAutomatico();
        // Whole days: an entry late on the day before the start is still manual.
        const double inicio = vDataImpostoEntradaAutomatico.IsNullOrEmpty()
                                  ? 0.0
                                  : double(rtl::DateOf(vDataImpostoEntradaAutomatico.AsDateTime()));
        if (double(rtl::DateOf(edt_Data->Date())) < inicio) vImpostoEntradaAutomatico = false;
    }
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    // The own codes and rates are typed only while the rules are off; the
    // supplier's codes never.
    vcl::TcxGridColumn* para[] = {cxGrid1DBBandedTableView1CfopPara,       cxGrid1DBBandedTableView1IcmsPara,
                                  cxGrid1DBBandedTableViewAliqICMS,        cxGrid1DBBandedTableView1IpiPara,
                                  cxGrid1DBBandedTableViewALIQIPI,         cxGrid1DBBandedTableView1CofinsPara,
                                  cxGrid1DBBandedTableViewAliqPIS,         cxGrid1DBBandedTableView1ColumnALQCOFINS};
    vcl::TcxGridColumn* de[] = {cxGrid1DBBandedTableView1CfopDe, cxGrid1DBBandedTableView1IcmsDe,
                                cxGrid1DBBandedTableView1IpiDe, cxGrid1DBBandedTableView1CofinsDe};
    for (vcl::TcxGridColumn* c : para) c->Options.Editing = !vImpostoEntradaAutomatico;
    for (vcl::TcxGridColumn* c : de) c->Options.Editing = false;
    vcl::TcxGridDBBandedTableView* v = cxGrid1DBBandedTableView1;
    if (v->IsEditing() && v->FocusedColumn() && !v->FocusedColumn()->Options.Editing) v->HideEditor(false);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BuscaCreditoCategoria(int& CreditaICMS, int& CreditaIPI,
                                                                     double Categoria) {
    CreditaICMS = 0;
    CreditaIPI = 0;
    foundation_detail::Consulta q;
    q.Linha(" select nvl(credita_ipi,0)credita_ipi,nvl(credita_icms,0)credita_icms ")
        .Linha("   from korva_mat.categoria_nota_entrada c ")
        .Linha("  where c.sequencial_categoria_entrada = :sequencial_categoria_entrada ");
    q.ParamByName("sequencial_categoria_entrada").SetAsFloat(Categoria);
    q.Open();
    if (q.IsEmpty()) return;
    CreditaICMS = int(q.FieldByName("CREDITA_ICMS").AsInteger());
    CreditaIPI = int(q.FieldByName("CREDITA_IPI").AsInteger());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineRegraCFOP() {
    if (RegraCFOPSoNFe() && TipoDocumento() != "NFe") return;
    // An outbound CFOP of the issuer (5, 6, 7) asks for the inbound one of
    // the same scope (1, 2, 3).
    const std::string primeiro = rtl::Copy(RxMemoryData->FieldByName("CfopDe").AsString(), 1, 1);
    const char digito = primeiro.empty() ? ' ' : primeiro[0];
    if (digito < '5' || digito > '7') {
        ExisteRegraNFE = false;
        return;
    }
    ExisteRegraNFE = true;
    SQLRegraCFOPNFE = std::string("SELECT CODIGO_NATUREZA_OPERACAO \"Código\", nome \"Descrição\" ") +
                      "FROM KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E' " +
                      "AND SUBSTR(CODIGO_NATUREZA_OPERACAO, 1,1) = '" + char(digito - 4) + "'";
}
