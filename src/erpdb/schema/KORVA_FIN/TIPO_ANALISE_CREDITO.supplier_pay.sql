-- Whether invoices issued in FS-DA go to Supplier Pay while still processing.
ALTER TABLE KORVA_FIN.TIPO_ANALISE_CREDITO ADD (
  SUPPLIER_ENVIO_NFE_FSDA  NUMBER(1)
);
