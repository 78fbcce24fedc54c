-- The bank-slip service agreement a collection species' slips go through.
ALTER TABLE KORVA_FIN.ESPECIE_COBRANCA ADD (
  ID_CONVENIO_PLUGBOLETO        NUMBER
);
