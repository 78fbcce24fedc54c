-- The freight letter of the carrier's CT-e printed with its header reworked
-- (1), and the delivery receipt's payment-receipt footer (1).
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  RETIRAR_CABECALHO_CARTA_FRETE  NUMBER(1),
  IMPRIME_RECIBO_PGTO_ENTREGA    NUMBER(1)
);
