-- Where the fixed assets of an inbound item stand.
CREATE TABLE KORVA_FIS.LOCALIZACAO_BEM (
  ID_LOCALIZACAO_BEM       NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER,
  ID_BEM                   NUMBER,
  ID_LOCAL                 NUMBER
);
