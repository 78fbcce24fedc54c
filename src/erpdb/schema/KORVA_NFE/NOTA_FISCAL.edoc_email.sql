-- The carrier of the invoice, whose billing addresses get a copy of its mail.
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  SEQUENCIAL_TRANSPORTADORA  NUMBER
);
