-- Keys of the inbound items' retention amounts not withheld by a process.
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO START WITH 1 INCREMENT BY 1;
