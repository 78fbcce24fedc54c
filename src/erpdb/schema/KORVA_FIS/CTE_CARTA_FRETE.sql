-- The freight letter of a CT-e (the carrier's payment document).
CREATE TABLE KORVA_FIS.CTE_CARTA_FRETE (
  SEQUENCIAL_CARTA_FRETE  NUMBER NOT NULL PRIMARY KEY,
  ID_CTE                  NUMBER NOT NULL,
  DATA_EMISSAO            DATE
);
