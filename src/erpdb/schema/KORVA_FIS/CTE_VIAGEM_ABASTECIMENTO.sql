-- The fuelling orders of a trip: the station (supplier) that fills, the
-- order's code, its cancellation and the inbound note that pays it.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (
  ID_CTE_VIAGEM_ABASTECIMENTO  NUMBER NOT NULL PRIMARY KEY,
  ID_CTE_VIAGEM                NUMBER NOT NULL,
  CODIGO_ORDEM_ABASTECIMENTO   NUMBER,
  CODIGO_FORNECEDOR            NUMBER,
  QUANTIDADE                   NUMBER(15,4),
  COMPLETAR_TANQUE             NUMBER(1),
  DATA_CANCELAMENTO            DATE,
  USUARIO_CANCELAMENTO         VARCHAR2(30),
  SEQUENCIAL_NOTA_ENTRADA      NUMBER
);
