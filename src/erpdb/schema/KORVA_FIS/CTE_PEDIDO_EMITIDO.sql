-- CT-e issued against a CT-e order ('C' cancelled ones do not count).
CREATE TABLE KORVA_FIS.CTE_PEDIDO_EMITIDO (
  ID_CTE_PEDIDO  NUMBER NOT NULL,
  ID_CTE         NUMBER NOT NULL,
  VALOR_CTE      NUMBER(15,2),
  SITUACAO       VARCHAR2(1)
);
