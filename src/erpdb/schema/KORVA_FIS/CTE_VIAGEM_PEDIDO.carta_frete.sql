-- The subcontracting of a CT-e's trip order as its freight letter states
-- it: the subcontracted total and what is taken from it (insurance, toll,
-- INSS, SEST/SENAT, IRRF, the subcontractor's advance, other discounts),
-- the agreed value and the delivered quantity with its tolerance.
ALTER TABLE KORVA_FIS.CTE_VIAGEM_PEDIDO ADD (
  TOTAL_SUBCONTRATACAO        NUMBER(15,2),
  VALOR_SEGURO                NUMBER(15,2),
  VALOR_PEDAGIO               NUMBER(15,2),
  VALOR_INSS                  NUMBER(15,2),
  VALOR_SISTSENAT             NUMBER(15,2),
  VALOR_IRRF                  NUMBER(15,2),
  SUBCONTRATADO_ADIANTAMENTO  NUMBER(15,2),
  OUTROS_DESCONTOS            NUMBER(15,2),
  VALOR_COMBINADO             NUMBER(15,2),
  QUANTIDADE_ENTREGUE         NUMBER(15,3),
  PERCENTUAL_TOLERANCIA       NUMBER(15,4),
  TIPO_TOLERANCIA             VARCHAR2(1)
);
