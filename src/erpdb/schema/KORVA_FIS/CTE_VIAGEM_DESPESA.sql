-- The expenses of a freight trip; an inbound invoice's distribution line
-- (origin 'CI') charges one to the trip, with what the driver's advance and
-- commission must discount.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_DESPESA (
  ID_CTE_VIAGEM_DESPESA          NUMBER NOT NULL PRIMARY KEY,
  ID_CTE_VIAGEM                  NUMBER NOT NULL,
  ID_OBJETO_CUSTO_ITEM_ENTRADA   NUMBER,
  ORIGEM                         VARCHAR2(2),
  DESCONTA_ADIANTAMENTO          NUMBER(1),
  DESPESA_VALOR                  NUMBER(15,2),
  CODIGO_CONTA_CONTABIL          NUMBER,
  CODIGO_OBJETO_CUSTO            NUMBER,
  CODIGO_FORNECEDOR              NUMBER,
  ID_BEM                         NUMBER,
  QUANTIDADE                     NUMBER(15,4),
  DEDUZIR_COMISSAO_MOTORISTA     NUMBER(1)
);
