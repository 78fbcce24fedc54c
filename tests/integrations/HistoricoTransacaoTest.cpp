// The card-transaction history screen of one order: operation and status
// texts, the provider's reason, the order of the rows and the value format.
#include <string>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"
#include "rtl/Classes.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"

namespace {

// The test stores history rows, loads the form for one order and walks the form's own query,
// comparing each row with a list in the expected order.
class HistoricoTransacao : public testsupport::ErpTest {};

TEST_F(HistoricoTransacao, RowsOfTheOrderWithTheirTexts) {
    // Only code 51 gets a meaning. Code 99, used by row 4 below, has none, so its reason must come
    // out empty.
    Exec("INSERT INTO KORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) "
         "VALUES ('51', 'Saldo insuficiente')");
    // Rows as the card payment links record them (that writer is not built yet).
    struct Linha {
        int id, pedido;
        const char* operacao;
        const char* data;
        const char* evento;
        double valor;
        const char* status;  // "" null
        const char* motivo;
    };
    // Rows 1 and 3 share the same DATA and differ only in DATA_EVENTO, 08:59 against 08:00, so 3
    // must come before 1. The full order is 2, 3, 1, 4, which insertion order would not give. Row
    // 5 belongs to order 78 and must not appear.
    for (const Linha& l : {Linha{1, 77, "V", "2026-03-02 09:00:00", "2026-03-02 08:59:00", 1234.5, "2", ""},
                           Linha{2, 77, "A", "2026-03-01 10:00:00", "2026-03-01 10:00:00", 1234.5, "7", ""},
                           Linha{3, 77, "C", "2026-03-02 09:00:00", "2026-03-02 08:00:00", 0, "8", "51"},
                           Linha{4, 77, "X", "2026-03-03 10:00:00", "2026-03-03 10:00:00", 10, "", "99"},
                           Linha{5, 78, "A", "2026-03-01 10:00:00", "2026-03-01 10:00:00", 5, "1", ""}})
        Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
             "OPERACAO, DATA, DATA_EVENTO, VALOR, STATUS, MOTIVO) VALUES (:I, :P, :O, "
             "TO_DATE(:D, 'YYYY-MM-DD HH24:MI:SS'), TO_DATE(:E, 'YYYY-MM-DD HH24:MI:SS'), :V, "
             "DECODE(:S, '', NULL, :S), DECODE(:M, '', NULL, :M))",
             {{"I", int64_t(l.id)}, {"P", int64_t(l.pedido)}, {"O", std::string(l.operacao)},
              {"D", std::string(l.data)}, {"E", std::string(l.evento)}, {"V", l.valor},
              {"S", std::string(l.status)}, {"M", std::string(l.motivo)}});

    rtl::TFreeOnExit<TF_HistoricoTransacaoPagamento> f(
        vcl::CreateForm<TF_HistoricoTransacaoPagamento>(nullptr, F_HistoricoTransacaoPagamento));
    EXPECT_EQ(f->Caption(), "Histórico Transação Pagamento");
    // The order number has to be set before FormShow, which loads the rows for it.
    f->SetSequencialPedido(77);
    f->FormShow(f.Get());
    // This refers to the query owned by the form, so it also sees the second load below.
    db::TQuery& q = *f->Q_HistoricoTransacaoPagamento;
    struct Esperado {
        const char* operacao;
        const char* status;
        const char* motivo;
        const char* valor;
    };
    // The last entry is row 4: the unknown operation X gives an empty text, and its null status
    // reads the same as status 8.
    const Esperado esperado[] = {{"Pré-Autorização Crédito", "Autorizado", "", "1.234,50"},
                                 {"Cancelamento", "Chargeback", "Saldo insuficiente", "0,00"},
                                 {"Captura de Valor", "Pago", "", "1.234,50"},
                                 {"", "Chargeback", "", "10,00"}};
    int n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n) {
        // Stops before an extra row would index past the four expected entries; the count after
        // the loop catches missing rows.
        ASSERT_LT(n, 4);
        EXPECT_EQ(q.FieldByName("OPERACAO").AsString(), esperado[n].operacao) << n;
        EXPECT_EQ(q.FieldByName("STATUS").AsString(), esperado[n].status) << n;
        EXPECT_EQ(q.FieldByName("MOTIVO").AsString(), esperado[n].motivo) << n;
        // DisplayText is compared because the format belongs to the field: 1234.5 must show as
        // 1.234,50.
        EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), esperado[n].valor) << n;
    }
    EXPECT_EQ(n, 4);

    f->SetSequencialPedido(79);  // no history: an empty grid
    f->FormShow(f.Get());
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
