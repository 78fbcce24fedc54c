// The material code's lookup (the supplier's own codes beside ours, blocked
// materials in red) and the small material routines the screen shares: the
// material's situation and product, and the rate-difference box.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/PesquisaColunas.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;

void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(rtl::TObject*) {
    // 1
    Foca(DBEdit1);
    db::TQuery& n = Nota();
    const std::string situacao = "DECODE(M.SITUACAO, 'D', 'Desbloqueado', 'B', 'Bloqueado') \"Situação\"";
    // 2: the supplier's code goes into the text as the number its column
    // holds; materials mapped to nobody stay listed
    std::string sql;
    if (Numero(U_KORVA::RetornaConfiguracao("utiliza_material_fornecedor")) != 1 ||
        n.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
        sql = "SELECT /*PRG #1757*/ M.NOME \"Nome\", M.CODIGO_MATERIAL \"Código\", P.CODIGO_PRODUTO \"Código Produto\", " +
              situacao +
              "  FROM KORVA_MAT.MATERIAL M, KORVA_VEN.PRODUTO P"
              " WHERE P.CODIGO_MATERIAL (+) = M.CODIGO_MATERIAL";
    } else {
        const std::string fornecedor = CodigoNumerico(n, "CODIGO_FORNECEDOR");
        sql = "SELECT /*PRG #1757*/ M.NOME \"Nome\", M.CODIGO_MATERIAL \"Código\","
              " MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\", P.CODIGO_PRODUTO \"Código Produto\", " +
              situacao +
              "  FROM KORVA_MAT.MATERIAL M, KORVA_MAT.MATERIAL_FORNECEDOR MF, KORVA_VEN.PRODUTO P"
              " WHERE MF.CODIGO_MATERIAL (+) = M.CODIGO_MATERIAL"
              "   AND P.CODIGO_MATERIAL (+) = M.CODIGO_MATERIAL"
              "   AND NVL(MF.CODIGO_FORNECEDOR," +
              fornecedor + ") = " + fornecedor;
    }
    // 3: a return-occurrence category lists only products that came back
    if (Categoria("SOLICITAR_BOLETIM_OCORRENCIA") == 1)
        sql += "   AND EXISTS (SELECT 1 FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B"
               "                WHERE B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)";
    // 4
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    F_PesquisaGlobal2->DBGrid1->OnDrawColumnCell = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa);
    rtl::Variant r;
    try {
        r = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    } catch (...) {
        F_PesquisaGlobal2->DBGrid1->OnDrawColumnCell = nullptr;
        throw;
    }
    F_PesquisaGlobal2->DBGrid1->OnDrawColumnCell = nullptr;
    // 5
    if (r.IsNull()) return;
    db::TField& codigo = MainTable->FieldByName("CODIGO_MATERIAL");
    if (codigo.ReadOnly) return;
    if (!MainEditando()) MainTable->Edit();
    codigo.SetValue(r);
    if (DBEdit1->OnExit) DBEdit1->OnExit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114 && b_fornecedor->Enabled()) b_fornecedorClick(b_fornecedor);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RetornaSituacaoMaterial(const std::string& CodigoMaterial,
                                                               std::string& Situacao) {
    Situacao = rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_MAT.MATERIAL /*PRG #1757*/", "SITUACAO", "CODIGO_MATERIAL",
                                                   "", CodigoMaterial));
}

double TF_Nota_Entrada_Detalhe_Item_Novo::SequencialProdutoMaterial(double CodigoMaterial) {
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ SEQUENCIAL_PRODUTO FROM KORVA_VEN.PRODUTO")
        .Linha(" WHERE TO_NUMBER(CODIGO_MATERIAL) = :CODIGO_MATERIAL ORDER BY SEQUENCIAL_PRODUTO");
    c.ParamByName("CODIGO_MATERIAL").SetAsFloat(CodigoMaterial);
    c.Open();
    return c.IsEmpty() ? 0 : Numero(c, "SEQUENCIAL_PRODUTO");
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::MarcarAutoNotaEntradaDifal(double CodigoEmpresa) {
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ NVL(MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) MARCAR FROM KORVA_MAT.PARAMETRO_MATERIAIS")
        .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    c.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    c.Open();
    return !c.IsEmpty() && Numero(c, "MARCAR") > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaDiferencialAliquota() {
    if (SituacaoEm(Nota(), {"C", "F", "O", "R"}) || !MainEditando()) return;
    cbCreditaDIF->SetChecked(MarcarAutoNotaEntradaDifal(Numero(Nota(), "CODIGO_EMPRESA")) &&
                             Numero(*MainTable, "DIFERENCIAL_ALIQUOTA") > 0);
}
