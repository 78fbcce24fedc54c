-- Whether the company prints its bank slips on a laser printer (1) rather
-- than through the bank's text-printer routine.
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  IMPRIME_BOLETO_LASER NUMBER(1)
);
