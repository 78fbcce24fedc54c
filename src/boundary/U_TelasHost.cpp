#include "boundary/U_TelasHost.h"

#include "db/Query.h"
#include "vcl/Dialogs.h"

TF_Nota_Avulsa* F_Nota_Avulsa = nullptr;

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("F_Devolucao_Nota_Saida");
    SetCaption("Devoluções Notas Saída");
    PrintDialog1 = new vcl::TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    Q_Devolucao = new db::TQuery(this);
    Q_Devolucao->SetName("Q_Devolucao");
    Q_Devolucao->SetDatabaseName("Data_Base");
    Q_Devolucao->SQL().Add("SELECT DEVOLUCAO_CLIENTE.* ");
    Q_Devolucao->SQL().Add("  FROM KORVA_VEN.DEVOLUCAO_CLIENTE ");
    Q_Devolucao->SQL().Add(" WHERE DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ");
    Q_Devolucao->SQL().Add("    OR DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE = :ATUAL ");
    Q_Devolucao->SQL().Add(" ORDER BY DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE ");
}

bool TF_Devolucao_Nota_Saida::MostraDevolucao(double id) {
    Q_Devolucao->Close();
    Q_Devolucao->ParamByName("ATUAL").SetAsFloat(id);
    Q_Devolucao->Open();
    return Q_Devolucao->Locate("ID_DEVOLUCAO_CLIENTE", rtl::Variant(id));
}

TF_Nota_Avulsa::TF_Nota_Avulsa(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("F_Nota_Avulsa");
    SetCaption("Notas Avulsas");
    ClearOnFree(F_Nota_Avulsa);
    PrintDialog1 = new vcl::TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
}
