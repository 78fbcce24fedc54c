-- CT-e of the trips, per outbound invoice.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_PEDIDO (
  ID_CTE                 NUMBER NOT NULL,
  SEQUENCIAL_NOTA_SAIDA  NUMBER NOT NULL,
  SITUACAO               VARCHAR2(1)
);
