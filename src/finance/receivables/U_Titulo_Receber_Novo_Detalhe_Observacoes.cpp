// The observation lines of a title (day, invoice, series, value): what a new
// line starts with and the lines that are dropped.
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_KORVA.h"

namespace rd = receivables_detail;

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_TITULO_RECEBER_OBSERVACAO")
        .SetAsFloat(U_KORVA::RetornaSequencia("korva_fin.sq_titulo_receber_observacao"));
    DataSet.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(rd::Campo("CHAVE").Value());
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost(db::TDataSet& DataSet) {
    if (rd::SemValor(DataSet.FieldByName("DIA")) || rd::SemValor(DataSet.FieldByName("VALOR"))) DataSet.Delete();
}
