-- The coupon's approximate and total tax amounts (the consumer's tax notice).
ALTER TABLE KORVA_PDV.CUPOM ADD (
  VALOR_APROXIMADO_TRIBUTOS  NUMBER(15,2),
  VALOR_TOTAL_TRIBUTOS       NUMBER(15,2)
);
