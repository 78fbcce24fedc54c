-- What the payment history shows of a bank payment beside its amounts.
ALTER TABLE KORVA_FIN.PAGAMENTO_TITULO ADD (
  DESCONTO_DIARIO  NUMBER(15,2),
  VALOR_COTACAO    NUMBER(15,6),
  OBSERVACAO       VARCHAR2(500)
);
