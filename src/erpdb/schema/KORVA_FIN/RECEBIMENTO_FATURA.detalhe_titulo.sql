-- The quotation of an invoice settlement, the withholding receipt, the
-- payment day and the invoice it settled.
ALTER TABLE KORVA_FIN.RECEBIMENTO_FATURA ADD (
  VALOR_COTACAO                NUMBER(15,6),
  NUMERO_COMPROVANTE_RETENCAO  VARCHAR2(50),
  DATA_PAGAMENTO               DATE,
  NUMERO_FATURA                VARCHAR2(30)
);
