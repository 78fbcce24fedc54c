// The order's distribution rows kept in step with its items: every item has
// one, and every row names the same store in the same column.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "sales/U_DigitacaoPedidoDetalhesRedeLojas.h"

using namespace pedido_detalhe;

void TF_DigitacaoPedidoDetalhe::sincronizaDistribuicaoRede() {
    const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
    {
        db::TQuery q(nullptr);
        Sql(q, {"BEGIN",
                "  INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)",
                "  SELECT KORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, IP.SEQUENCIAL_ITEM_PEDIDO",
                "    FROM KORVA_VEN.ITEM_PEDIDO IP",
                "   WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                "     AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR",
                "                      WHERE PDR.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO);",
                "  COMMIT;",
                "END;"});
        q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
        q.ExecSQL();
    }
    Q_LocalizaColuna->Close();
    Q_LocalizaColuna->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    Q_LocalizaColuna->Open();
    // A cancelled order keeps its columns as they are.
    if (Texto(MainTable, "SITUACAO") == "C") return;
    for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next()) {
        const std::string n = std::to_string(static_cast<int>(Campo(Q_LocalizaColuna, "COLUNA")));
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("BEGIN");
        q.SQL().Add("  UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" + n + " = :CODIGO_CLIENTE" +
                    U_DigitacaoPedidoDetalhesRedeLojas::kItensDoPedido + ";");
        q.SQL().Add("  COMMIT;");
        q.SQL().Add("END;");
        q.ParamByName("CODIGO_CLIENTE").SetValue(Q_LocalizaColuna->FieldByName("CODIGO_CLIENTE").Value());
        q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
        q.ExecSQL();
    }
}
