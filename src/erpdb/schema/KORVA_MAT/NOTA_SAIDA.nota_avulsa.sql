-- Columns of a manual invoice that its print layouts select beside the
-- printed ones: the value discount, the days its due dates were extended
-- and its accounting entry.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  DESCONTO_VALOR          NUMBER(15,2),
  PRORROGACAO_VENCIMENTO  NUMBER,
  SEQUENCIAL_LANCAMENTO   NUMBER
);
