-- Financial products a bank may offer (maintained outside the module).
CREATE TABLE KORVA_FIN.PRODUTO_FINANCEIRO (
  ID_PRODUTO_FINANCEIRO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO              VARCHAR2(100)
);
