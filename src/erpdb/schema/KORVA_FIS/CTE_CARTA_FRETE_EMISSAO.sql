-- One row per print of a freight letter.
CREATE TABLE KORVA_FIS.CTE_CARTA_FRETE_EMISSAO (
  ID_CTE_CARTA_FRETE_EMISSAO  NUMBER NOT NULL PRIMARY KEY,
  ID_CTE_CARTA_FRETE          NUMBER NOT NULL,
  USUARIO                     VARCHAR2(30),
  DATA                        DATE
);
