-- Order categories whose NF-e text carries the ICMS discounted for a public
-- body, or the per-tax nature lines (not for freight-ICMS or serosa sales).
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  VENDA_ORGAO_PUBLICO       NUMBER(1),
  CALCULA_ICMS_SOBRE_FRETE  NUMBER(1),
  CATEGORIA_SEROSA          NUMBER(1)
);
