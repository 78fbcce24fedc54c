-- Keys of the export invoices whose expenses an inbound note carries.
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_INVOICE START WITH 1000 INCREMENT BY 1;
