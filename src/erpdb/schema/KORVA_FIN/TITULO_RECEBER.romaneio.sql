-- Receivables by customer and local company, due and settled.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  CODIGO_CLIENTE        NUMBER,
  CODIGO_EMPRESA_LOCAL  NUMBER,
  DATA_VENCIMENTO       DATE,
  DATA_BAIXA            DATE,
  VALOR                 NUMBER(15,2)
);
