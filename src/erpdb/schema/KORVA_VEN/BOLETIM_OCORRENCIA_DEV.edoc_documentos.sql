-- The return voucher of an occurrence: the invoice it came from, the option
-- the customer took ("C" a credit voucher), the inbound note of the return,
-- the voucher's value and whether it was used.
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV ADD (
  ID_NOTA_FISCAL           NUMBER,
  OPCAO_DEVOLUCAO          VARCHAR2(1),
  SEQUENCIAL_NOTA_ENTRADA  NUMBER,
  VALOR_VOUCHER            NUMBER(15,2),
  VOUCHER_UTILIZADO        NUMBER(1)
);
