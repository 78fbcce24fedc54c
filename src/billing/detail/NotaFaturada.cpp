#include "billing/detail/NotaFaturada.h"

#include "db/Database.h"
#include "billing/detail/Campos.h"
#include "db/Query.h"

namespace notafaturada_detail {

double NumeroCampo(db::TDataSet* ds, const char* campo) {
    return ds->Active() && !ds->IsEmpty() ? billing_detail::Numero(ds->FieldByName(campo)) : 0.0;
}
std::string TextoCampo(db::TDataSet* ds, const char* campo) {
    return ds->Active() && !ds->IsEmpty() ? ds->FieldByName(campo).AsString() : std::string();
}

void Executa(std::initializer_list<const char*> linhas, std::initializer_list<Parametro> parametros) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

void EmTransacao(db::TDatabase* banco, const std::function<void()>& trabalho) {
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        trabalho();
        banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        throw;
    }
}

void LiberaCaixasNota(double SequencialNotaSaida) {
    Executa({"UPDATE /*PRG#4492*/ KORVA_VEN.ITEM_PEDIDO_LOTE",
             "   SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL",
             " WHERE DISTRIBUIDO = 1",
             "   AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO",
             "                                   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I",
             "                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)"},
            {{"SEQUENCIAL_NOTA_SAIDA", rtl::Variant(SequencialNotaSaida)}});
}

void CancelaTitulosEmAberto(double SequencialNotaSaida) {
    Executa({"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO = 'C'",
             " WHERE DATA_BAIXA IS NULL AND NVL(VALOR_RECEBIDO, 0) = 0",
             // one key list of both links, so each is read by its own index
             "   AND SEQUENCIAL_TITULO_RECEBER IN (SELECT T.SEQUENCIAL_TITULO_RECEBER",
             "         FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
             "        UNION SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
             "        WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)"},
            {{"SEQUENCIAL_NOTA_SAIDA", rtl::Variant(SequencialNotaSaida)}});
}

}  // namespace notafaturada_detail
