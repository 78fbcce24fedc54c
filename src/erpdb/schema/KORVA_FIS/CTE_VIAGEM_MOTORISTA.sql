-- The drivers of a trip, in the order they were named.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_MOTORISTA (
  ID_CTE_VIAGEM_MOTORISTA  NUMBER NOT NULL PRIMARY KEY,
  ID_CTE_VIAGEM            NUMBER NOT NULL,
  NOME                     VARCHAR2(60),
  CPF                      VARCHAR2(14)
);
