-- Customers' expedition file layouts; FORMATO is the layout kind.
CREATE TABLE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                  VARCHAR2(100),
  FORMATO                    VARCHAR2(1)
);
