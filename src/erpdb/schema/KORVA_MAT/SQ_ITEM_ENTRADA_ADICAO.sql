-- Keys of the inbound items' import-declaration additions.
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA_ADICAO START WITH 1 INCREMENT BY 1;
