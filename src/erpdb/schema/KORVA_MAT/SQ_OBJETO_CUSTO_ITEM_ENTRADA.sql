-- Keys of the inbound invoices' cost distribution lines.
CREATE SEQUENCE KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA START WITH 1000 INCREMENT BY 1;
